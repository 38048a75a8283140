# Two entry points for a fresh Debian/Ubuntu machine:
#   make run   installs what is missing, builds the window program of the release preset (only
#              what it is made from, no test or benchmark) and opens it
#   make test  installs what is missing, builds the dev preset (ASan/UBSan) and runs every test,
#              then builds the emulation thread's tests, the window's tests and the real-window
#              tests with ThreadSanitizer and runs them again, then the web build's tests under
#              node and in headless Chromium
# and for the browser:
#   make web      the web site in build/web/site, for any static web server
#   make web-run  serves it on 127.0.0.1 (PORT=0: a free port) and prints the address
.PHONY: run test deps build-release build-dev build-tsan build-web-test bench bench-web \
        bench-instructions bench-debugger screenshot package clean web web-run

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The ThreadSanitizer stage: the tests that start the emulation thread (ctest label "threads"),
# the window's tests ("gui") and the real-window tests with the programs they run ("window").
TSAN_TARGETS = run_tests debug_run_tests gui_tests kobalux kobalux-cli read-display close-window
TSAN_LABELS = threads|gui|window

deps:
	@bash scripts/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

# The window program and what it is built from: the first window comes sooner than after a
# build of every test and benchmark.
.PHONY: build-window
build-window: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target kobalux

run: build-window
	./build/release/src/gui/kobalux

build-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS) --target $(TSAN_TARGETS)

# The web build takes its build-time tools and art from a host build: the release build's for
# the site (build/web), the dev build's, which the tests build anyway, for the tests
# (build/web-test), so neither rebuilds the other.
WEB_TOOLS = kobalux-asm kobalux-webart kobalux-cli kobalux_generated_art
PORT ?= 0
# emscripten keeps its system libraries in a cache; where Debian's is not writable (a user that
# is not root), one of the user's own, seeded with Debian's headers and libraries on first use.
# Worked out as the recipe runs, once deps has installed emscripten: on a fresh machine there is
# no em-config yet when make reads this file.
EM_ENV = if [ -z "$${EM_CACHE:-}" ]; then debian_cache="$$(em-config CACHE)"; \
	  if [ ! -w "$$debian_cache" ]; then export EM_CACHE="$$HOME/.cache/kobalux-emscripten"; \
	    if [ ! -e "$$EM_CACHE/sysroot" ]; then mkdir -p "$$EM_CACHE" && cp -R "$$debian_cache/." "$$EM_CACHE/"; fi; \
	  fi; fi;

web: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target $(WEB_TOOLS)
	$(EM_ENV) cmake --preset web -DKOBALUX_HOST_BUILD=$(CURDIR)/build/release && \
	  cmake --build --preset web -j $(JOBS) --target kobalux_site

web-run: web
	python3 web/serve.py build/web/site --port $(PORT)

build-web-test: build-dev
	$(EM_ENV) cmake --preset web -B build/web-test -DKOBALUX_HOST_BUILD=$(CURDIR)/build/dev && \
	  NODE_PATH=/usr/share/nodejs cmake --build build/web-test -j $(JOBS)

test: build-dev build-tsan build-web-test
	cd build/dev && ctest --output-on-failure -j $(JOBS)
	cd build/tsan && ctest --output-on-failure -L '$(TSAN_LABELS)' -j $(JOBS)
	cd build/web-test && ctest --output-on-failure -L web -j $(JOBS)

# The README's picture, taken by the real-window test's screenshot step.
screenshot: build-release
	bash tests/window/window_test.sh build/release/src/gui/kobalux build/release/tools/cli/kobalux-cli \
	  build/release/tests/window/read-display build/release/tests/window/close-window \
	  --screenshot docs/screenshot.png

# The Debian package, build/release/kobalux_<version>_<arch>.deb.
package: build-release
	cd build/release && cpack -G DEB

bench: build-release
	for b in build/release/bench/kobalux-*bench; do "$$b"; done

# The page's budgets in headless Chromium: first frame, clock, main-thread time per frame.
bench-web: web
	/usr/bin/python3 tests/web/browser_test.py --budgets --site build/web/site \
	  --serve web/serve.py --cli build/release/tools/cli/kobalux-cli --source .

# Host instructions per emulated instruction (callgrind) and ns per instruction, for the CRC-16
# loop in RAM and the idling monitor, run by kobalux-cli and by the emulation thread.
bench-instructions: build-release
	bash bench/instructions.sh build/release

# The debugger's cost per instruction against its budgets (callgrind).
bench-debugger: build-release
	bash bench/debugger.sh build/release

clean:
	rm -rf build
