# Two entry points for a fresh Debian/Ubuntu machine:
#   make run   installs what is missing, builds the release preset and starts the program
#   make test  installs what is missing, builds the dev preset (ASan/UBSan) and runs every test
.PHONY: run test deps build-release build-dev bench clean

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

deps:
	@bash scripts/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-dev: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

run: build-release
	./build/release/tools/cli/kobalux-cli run --cycles 500000

test: build-dev
	cd build/dev && ctest --output-on-failure -j $(JOBS)

bench: build-release
	./build/release/bench/kobalux-bench

clean:
	rm -rf build
