# Entry points. `make play` and `make test` do all set-up on a fresh Debian machine.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: deps build debug play test bench clean

deps:
	./scripts/install-deps

build/release/Makefile:
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON $(CMAKE_FLAGS)

# Release binary at build/release/velmora.
build: deps build/release/Makefile
	cmake --build build/release -j $(JOBS) --target velmora

play: build
	./scripts/play

# Debug build with AddressSanitizer and UndefinedBehaviorSanitizer.
debug: deps
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_TESTS=ON -DVELMORA_WERROR=ON $(CMAKE_FLAGS)
	cmake --build build/debug -j $(JOBS)

test: debug
	cd build/debug && ctest --output-on-failure -j $(JOBS) --timeout 600

bench: deps build/release/Makefile
	cmake --build build/release -j $(JOBS) --target velmora_bench velmora
	./build/release/velmora_bench

clean:
	rm -rf build
