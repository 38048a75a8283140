# Two entry points for a fresh Debian/Ubuntu machine:
#   make run   installs what is missing, builds the release preset and opens the window
#   make test  installs what is missing, builds the dev preset (ASan/UBSan) and runs every test,
#              then builds the threading tests with ThreadSanitizer and runs them again
.PHONY: run test deps build-release build-dev build-tsan bench screenshot package clean

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The test programs that start the emulation thread (ctest label "threads").
THREAD_TESTS = run_tests

deps:
	@bash scripts/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

run: build-release
	./build/release/src/gui/kobalux

build-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS) --target $(THREAD_TESTS)

test: build-dev build-tsan
	cd build/dev && ctest --output-on-failure -j $(JOBS)
	cd build/tsan && ctest --output-on-failure -L threads -j $(JOBS)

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

clean:
	rm -rf build
