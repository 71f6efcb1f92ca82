# Two commands do all the set-up on a fresh Debian 12 machine: `make run` and `make test`.
BUILD_DIR   ?= build
BUILD_TYPE  ?= RelWithDebInfo
RUN_DIR     ?= build-run
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps build run test bench fuzz package clean format

all: build

deps:
	./scripts/install-deps.sh test

# The developers' build: sanitizers, every test, warnings as errors.
$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVELMO_SANITIZE=ON -DVELMO_WERROR=ON $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program and its help file, optimised, without sanitizers or tests, in a folder of its own.
run:
	./scripts/install-deps.sh run
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=Release -DVELMO_TESTS=OFF -DVELMO_SANITIZE=OFF $(CMAKE_FLAGS)
	cmake --build $(RUN_DIR) -j $(JOBS) --target velmo-eingabe velmo_help
	./$(RUN_DIR)/velmo-eingabe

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

# The C++ sources with the project's .clang-format; the test tst_format checks the same files.
format:
	./scripts/format.sh

clean:
	rm -rf $(BUILD_DIR) $(RUN_DIR) build-bench build-fuzz build-package
