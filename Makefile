# Two commands do all the set-up on a fresh Debian 12 machine: `make run` and `make test`.
BUILD_DIR   ?= build
BUILD_TYPE  ?= RelWithDebInfo
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build run test bench fuzz package clean format

all: build

deps:
	./scripts/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVELMO_SANITIZE=ON $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	ASAN_OPTIONS=detect_leaks=0 ./$(BUILD_DIR)/velmo-eingabe

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Benchmarks on an optimised build without sanitizers; prints one table.
bench:
	./scripts/install-deps.sh bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVELMO_TESTS=OFF -DVELMO_BENCH=ON $(CMAKE_FLAGS)
	cmake --build build-bench -j $(JOBS) --target velmo-bench
	QT_QPA_PLATFORM=offscreen ./build-bench/bench/velmo-bench

# libFuzzer targets built with clang; each runs FUZZ_SECONDS and any finding fails the run.
FUZZ_SECONDS ?= 60
fuzz:
	./scripts/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_TESTS=OFF -DVELMO_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target velmo_fuzzers
	./scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

# A Debian package of the program, built with CPack; lists its files and dependencies and checks them.
package:
	./scripts/install-deps.sh package
	JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" ./scripts/check-package.sh build-package

format:
	find src tests -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) build-bench build-fuzz build-package
