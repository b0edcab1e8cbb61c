# make run    builds the shell and starts it as build/shell
# make test   builds and runs every test, plainly and under ASan/UBSan
# make bench  builds and runs the benchmarks (not part of the tests)

JOBS ?= $(shell nproc)
CMAKE_GEN = -G Ninja

.PHONY: all run test test-plain test-asan test-fuzz bench deps clean format

all: build/shell

deps:
	@scripts/deps.sh

build/build.ninja: | deps
	cmake -S . -B build $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build/shell: deps build/build.ninja
	cmake --build build -j $(JOBS)

run: build/shell
	build/shell

test: test-plain test-asan test-fuzz

test-plain: build/shell
	cd build && ctest --output-on-failure -j $(JOBS)

build-asan/build.ninja: | deps
	cmake -S . -B build-asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DSHELL_SANITIZE=ON

test-asan: deps build-asan/build.ninja
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

build-fuzz/build.ninja: | deps
	cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++ -DSHELL_SANITIZE=ON -DSHELL_FUZZ=ON

test-fuzz: deps build-fuzz/build.ninja
	cmake --build build-fuzz -j $(JOBS) --target line_fuzz
	cd build-fuzz && ctest --output-on-failure -L fuzz

build-bench/build.ninja:
	@scripts/deps.sh --bench
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DSHELL_BENCH=ON

bench: build-bench/build.ninja
	cmake --build build-bench -j $(JOBS)
	bench/run.sh build-bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-fuzz build-bench
