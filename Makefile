# Builds, tests and shows LEXIVOR. Nothing to learn about CMake: every target
# installs the Debian packages it needs when they are missing (as root), then
# configures and builds in build/.
#
# The packages are listed by purpose in cmake/packages/: every target needs
# build.txt, and its own purposes besides (PURPOSES below). WINDOWS=1 builds
# the Windows DLLs (and installs MinGW-w64 and Wine), WINDOWS=0 leaves them
# out; by default they are built when MinGW-w64 and Wine are there. TESTS,
# PYTHON, SQLITE and WEB do the same for the tests, the Python module, the
# SQLite extension and the WebAssembly module with the npm package. make test
# sets all five to 1. The configuration prints one line for each part:
# built, or off and why.
BUILD   ?= build
TYPE    ?= RelWithDebInfo
JOBS    ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
CMAKE_FLAGS ?=
# Extra ctest flags for make test, e.g. CTEST_FLAGS=--schedule-random.
CTEST_FLAGS ?=
PURPOSES =
DEPS = build $(if $(filter 1,$(TESTS)),tests) $(if $(filter 1,$(WINDOWS)),windows llvm) \
       $(if $(filter 1,$(PYTHON)),python) $(if $(filter 1,$(SQLITE)),sqlite) \
       $(if $(filter 1,$(WEB)),web llvm) $(PURPOSES)
onoff = $(if $(filter 1,$(1)),ON,OFF)
OPTIONS = $(if $(TESTS),LEXIVOR_BUILD_TESTS=$(call onoff,$(TESTS))) \
          $(if $(WINDOWS),LEXIVOR_BUILD_WINDOWS=$(call onoff,$(WINDOWS))) \
          $(if $(PYTHON),LEXIVOR_BUILD_PYTHON=$(call onoff,$(PYTHON))) \
          $(if $(SQLITE),LEXIVOR_BUILD_SQLITE=$(call onoff,$(SQLITE))) \
          $(if $(WEB),LEXIVOR_BUILD_WEB=$(call onoff,$(WEB)))

.PHONY: all deps build test lint test-asan test-tsan fuzz demo install uninstall clean windows windows-package bench
.PHONY: configure package wasm playground

all: build

deps:
	@sh tools/install-deps.sh $(DEPS)

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) -DLEXIVOR_WERROR=ON $(CMAKE_FLAGS) \
	  $(addprefix -D,$(OPTIONS))

# A build folder configured before without the options asked for now is
# configured again with them.
configure: deps $(BUILD)/CMakeCache.txt
	@for o in $(OPTIONS); do grep -qx "$${o%%=*}:[A-Z]*=$${o#*=}" $(BUILD)/CMakeCache.txt || stale=1; done; \
	  if [ -n "$${stale:-}" ]; then \
	    echo "cmake -S . -B $(BUILD) $(addprefix -D,$(OPTIONS))"; cmake -S . -B $(BUILD) $(addprefix -D,$(OPTIONS)); fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Every test of the library, the tool, the Windows DLLs and the package.
test: TESTS ?= 1
test: WINDOWS ?= 1
test: PYTHON ?= 1
test: SQLITE ?= 1
test: WEB ?= 1
test: PURPOSES += package python sqlite dask fuzz
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

# The committed formatting (.clang-format) over every C and C++ file, and the
# static checks (.clang-tidy) over the library's POSIX sources. clang reads
# GCC's compile commands, whose GCC-only warning flags it need not know.
LINT_FILES = git ls-files '*.c' '*.cpp' '*.h' '*.hpp'
TIDY_FILES = git ls-files 'src/*.cpp' ':!:src/platform/win32/*'
lint: PURPOSES += lint
lint: build
	$(LINT_FILES) | xargs clang-format-14 --dry-run --Werror
	$(TIDY_FILES) | xargs -P $(JOBS) -n 4 clang-tidy-14 -p $(BUILD) --quiet \
	  --extra-arg=-Wno-unknown-warning-option

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# in its own build directory. The Windows DLLs have no sanitizers; `make test`
# builds and tests them.
test-asan:
	@$(MAKE) test BUILD=build-asan WINDOWS=0 CMAKE_FLAGS="-DLEXIVOR_SANITIZE=address,undefined"

# The tests that run the library from many threads at once, under
# ThreadSanitizer, in its own build directory.
test-tsan:
	@$(MAKE) build BUILD=build-tsan TESTS=1 WINDOWS=0 CMAKE_FLAGS="-DLEXIVOR_SANITIZE=thread"
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" ctest --test-dir build-tsan --output-on-failure -j $(JOBS) -R 'Thread'

# Every libFuzzer target (clang-14, AddressSanitizer, UndefinedBehaviorSanitizer)
# for FUZZ_SECONDS each, FUZZ_JOBS at once; prints executions and findings.
FUZZ_SECONDS ?= 60
FUZZ_JOBS    ?= 1
fuzz: PURPOSES += fuzz llvm
fuzz: deps
	@sh fuzz/run.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The Windows DLLs (32-bit and 64-bit), cross-built with MinGW-w64 into
# $(BUILD)/win32/bin and $(BUILD)/win64/bin, stripped, each with its debug
# information beside it; `make test` also runs them under Wine.
windows: WINDOWS ?= 1
windows: configure
	cmake --build $(BUILD) -j $(JOBS) --target windows
	@for d in $(BUILD)/win32 $(BUILD)/win64; do \
	  echo "$$d/bin/LEXIVOR.DLL  (stripped; debug information $$d/bin/LEXIVOR.DLL.debug, import library $$d/src/liblexivor.dll.a)"; done

# The Windows package, $(BUILD)/lexivor-windows-<version>.zip: x86/ and x64/
# with each LEXIVOR.DLL (stripped) and its import library, lexivor.h, the
# Visual Basic declarations, wrappers and samples (vb/), README.md and VB.md.
windows-package: WINDOWS ?= 1
windows-package: configure
	cmake --build $(BUILD) -j $(JOBS) --target windows-package

# The WebAssembly module and the npm package: $(BUILD)/web/package (the
# package folder, lexivor.wasm in it) and $(BUILD)/web/lexivor-<version>.tgz.
wasm: WEB ?= 1
wasm: configure
	cmake --build $(BUILD) -j $(JOBS) --target lexivor_web
	@ls -l $(BUILD)/web/package/lexivor.wasm $(BUILD)/web/lexivor-*.tgz

# The playground page, served from the build on the loopback interface and
# opened in a browser where there is a display (PORT=0 takes a free port).
PORT ?= 0
playground: wasm
	node $(BUILD)/web/playground/serve.mjs $(PORT)

# The Python module, in $(BUILD)/python: PYTHONPATH=$(BUILD)/python imports
# it into Debian's /usr/bin/python3. make install puts it into that Python's
# site directory under the prefix.
.PHONY: python
python: PURPOSES += python
python: configure
	cmake --build $(BUILD) -j $(JOBS) --target lexivor_python
	@echo "PYTHONPATH=$(BUILD)/python /usr/bin/python3 -c 'import lexivor'"

# The wheel of the Python module, $(BUILD)/python/dist/lexivor-<version>-*.whl,
# from the module make python builds: pip installs it offline into a
# virtual environment of Debian's Python.
.PHONY: python-wheel
python-wheel: python
	@sh python/make_wheel.sh /usr/bin/python3 $(CURDIR) \
	  "$$(ls $(BUILD)/python/lexivor/_lexivor*.so)" $(BUILD)/python/dist

demo: build
	@sh tools/demo.sh $(BUILD)

install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# Removes every file of the last `make install` (as listed in its manifest),
# then the folders of our own it leaves empty.
MANIFEST ?= $(BUILD)/install_manifest.txt
uninstall:
	cmake -DMANIFEST=$(MANIFEST) -P cmake/uninstall.cmake

clean:
	rm -rf $(BUILD)

# The Debian package build/lexivor_<version>_<arch>.deb: a release build for
# the prefix /usr in $(BUILD)/deb, packed with CPack; then the Windows zip,
# where this Makefile makes one, and the npm package's tarball.
package: PURPOSES += package
package: deps
	@sh tools/package-deb.sh $(BUILD)/deb $(BUILD) $(JOBS)
	@if grep -q '^windows-package:' Makefile; then $(MAKE) windows-package; fi
	@$(MAKE) wasm >/dev/null && cp $(BUILD)/web/lexivor-*.tgz $(BUILD)/ && \
	  echo "$(BUILD)/$$(basename $(BUILD)/web/lexivor-*.tgz)"

# The benchmark suite: a release build of its own, run on one pinned core,
# printing one table of our figures beside the anchors (docs/PERFORMANCE.md),
# then the npm package against its npm anchors ($(BENCH_BUILD)/web-bench.txt).
BENCH_BUILD ?= build-bench
BENCH_CPU   ?= 2
BENCH_PLOT  ?= $(BENCH_BUILD)/performance.png
BENCH_FILTER ?= .

bench: PURPOSES += bench python sqlite web llvm
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DLEXIVOR_BUILD_BENCH=ON \
	  -DLEXIVOR_BUILD_TESTS=OFF -DLEXIVOR_BUILD_WINDOWS=OFF -DLEXIVOR_BUILD_WEB=ON $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	taskset -c $(BENCH_CPU) $(BENCH_BUILD)/bench/lexivor_bench --benchmark_filter='$(BENCH_FILTER)' \
	  --benchmark_out=$(BENCH_BUILD)/bench.json --benchmark_out_format=json \
	  --benchmark_min_time=0.2 --benchmark_repetitions=3 \
	  --benchmark_enable_random_interleaving=true > $(BENCH_BUILD)/bench.log
	/usr/bin/python3 bench/report.py $(BENCH_BUILD)/bench.json --plot $(BENCH_PLOT) \
	  --markdown $(BENCH_BUILD)/bench-table.md
	sh bench/web/run.sh $(BENCH_BUILD) $(BENCH_CPU)
