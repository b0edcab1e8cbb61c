# make run      builds the shell alone and starts it as build/shell
# make test     builds and runs every test, plainly, under ASan/UBSan, the
#               fuzzer and the Debian package; one line per stage (logs in
#               build-logs/)
# make install  installs the shell (stripped) and its manual page under PREFIX
# make package  builds the Debian package, checks it with lintian and runs
#               the shell installed from it
# make bench    builds and runs the benchmarks (not part of the tests)

JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_GEN = -G Ninja
STAGE = @scripts/stage.py

.PHONY: all run test test-plain test-asan test-fuzz install package bench deps clean format

all: build/shell

deps:
	@scripts/deps.sh

build/build.ninja: | deps
	$(STAGE) "configure" -- cmake -S . -B build $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build/shell: deps build/build.ninja
	cmake --build build -j $(JOBS)

run: deps build/build.ninja
	@cmake --build build -j $(JOBS) --target shell
	build/shell

test: test-plain test-asan test-fuzz package

test-plain: deps build/build.ninja
	$(STAGE) "build" -- cmake --build build -j $(JOBS)
	$(STAGE) "tests" -- ctest --test-dir build --output-on-failure -j $(JOBS)

build-asan/build.ninja: | deps
	$(STAGE) "configure asan" -- cmake -S . -B build-asan $(CMAKE_GEN) \
	  -DCMAKE_BUILD_TYPE=Debug -DSHELL_SANITIZE=ON

test-asan: deps build-asan/build.ninja
	$(STAGE) "build asan" -- cmake --build build-asan -j $(JOBS)
	$(STAGE) "tests asan" -- env ASAN_OPTIONS=detect_leaks=1 \
	  ctest --test-dir build-asan --output-on-failure -j $(JOBS)

build-fuzz/build.ninja: | deps
	$(STAGE) "configure fuzz" -- cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++ -DSHELL_SANITIZE=ON -DSHELL_FUZZ=ON

test-fuzz: deps build-fuzz/build.ninja
	$(STAGE) "build fuzz" -- cmake --build build-fuzz -j $(JOBS) --target line_fuzz
	$(STAGE) "fuzz" --fuzz -- ctest --test-dir build-fuzz -V -L fuzz

install: deps build/build.ninja
	cmake --build build -j $(JOBS) --target shell docs
	cmake --install build --prefix $(PREFIX) --strip

build-package/build.ninja: | deps
	$(STAGE) "configure package" -- cmake -S . -B build-package $(CMAKE_GEN) \
	  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr

package: deps build-package/build.ninja
	$(STAGE) "build package" -- cmake --build build-package -j $(JOBS) --target shell docs
	@rm -f build-package/*.deb
	$(STAGE) "package" -- cpack -B build-package --config build-package/CPackConfig.cmake
	$(STAGE) "lintian" -- sh -c 'lintian --fail-on error build-package/*.deb'
	$(STAGE) "installed package" -- sh -c 'tests/package/check.sh build-package/*.deb'

build-bench/build.ninja:
	@scripts/deps.sh --bench
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DSHELL_BENCH=ON

# Only what the benchmarks run: at -O3 GCC 12 warns falsely (-Wrestrict) on
# string copies in the unit tests, which the test builds compile at -O2.
bench: build-bench/build.ninja
	cmake --build build-bench -j $(JOBS) --target shell dirsearch textcopy
	bench/run.sh build-bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan build-fuzz build-bench build-package build-logs _CPack_Packages
