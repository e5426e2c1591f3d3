# Entry points. `make play` and `make test` do all set-up on a fresh Debian machine.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: deps build debug play test tsan bench thumbnails clean web-deps web web-play web-test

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

# The threads of the ad networks, the ping and the remote configuration under
# ThreadSanitizer, in a build of their own (build/tsan).
TSAN_TESTS = AdThreads.*:AdShow.*:AdFill.*:Ping.*:Network.*:RemoteConfig.*
tsan: deps
	cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_TSAN=ON -DVELMORA_TESTS=ON $(CMAKE_FLAGS)
	cmake --build build/tsan -j $(JOBS) --target platform_tests ads_tests
	TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" setarch -R ./build/tsan/tests/platform_tests --gtest_filter='$(TSAN_TESTS)'
	TSAN_OPTIONS="halt_on_error=1" setarch -R ./build/tsan/tests/ads_tests

bench: deps build/release/Makefile
	cmake --build build/release -j $(JOBS) --target velmora_bench velmora velmora_counted
	./build/release/velmora_bench
	./scripts/bench-window

# The level grids' pictures, rendered by the game into content/thumbnails/.
thumbnails: deps build/release/Makefile
	cmake --build build/release -j $(JOBS) --target thumbnails

# The browser version in build/web: Debian's Emscripten, with SDL2, Bullet and
# SQLite built from Debian's sources (cached, see scripts/build-web-deps).
web-deps:
	./scripts/install-web-deps

web: web-deps
	JOBS=$(JOBS) ./scripts/build-web

# Serves build/web on 127.0.0.1 with the cross-origin isolation headers.
web-play: web
	./scripts/serve-web

# The browser checks: headless runs under node against the native binary's,
# and a phone emulated in headless Chromium (the native side: build/debug/velmora,
# which `make test` builds, else build/release/velmora).
web-test: web
	./scripts/test-web

clean:
	rm -rf build
