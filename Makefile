# Builds, tests and shows LEXIVOR. Nothing to learn about CMake: every target
# installs the Debian packages it needs when they are missing (as root), then
# configures and builds in build/.
BUILD   ?= build
TYPE    ?= RelWithDebInfo
JOBS    ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
CMAKE_FLAGS ?=

.PHONY: all deps build test demo install clean windows bench

all: build

deps:
	@sh tools/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) -DLEXIVOR_WERROR=ON $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The Windows DLLs (32-bit and 64-bit), cross-built with MinGW-w64 into
# $(BUILD)/win32/bin and $(BUILD)/win64/bin; `make test` also runs them under Wine.
windows: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target windows
	@for d in $(BUILD)/win32 $(BUILD)/win64; do \
	  echo "$$d/bin/LEXIVOR.DLL  (import library $$d/src/liblexivor.dll.a)"; done

demo: build
	@sh tools/demo.sh $(BUILD)

install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD)

# The benchmark suite: a release build of its own, run on one pinned core,
# printing one table of our figures beside the anchors (docs/PERFORMANCE.md).
BENCH_BUILD ?= build-bench
BENCH_CPU   ?= 2
BENCH_PLOT  ?= $(BENCH_BUILD)/performance.png
BENCH_FILTER ?= .

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DLEXIVOR_BUILD_BENCH=ON \
	  -DLEXIVOR_BUILD_TESTS=OFF -DLEXIVOR_BUILD_WINDOWS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	taskset -c $(BENCH_CPU) $(BENCH_BUILD)/bench/lexivor_bench --benchmark_filter='$(BENCH_FILTER)' \
	  --benchmark_out=$(BENCH_BUILD)/bench.json --benchmark_out_format=json \
	  --benchmark_min_time=0.2 --benchmark_repetitions=3 \
	  --benchmark_enable_random_interleaving=true > $(BENCH_BUILD)/bench.log
	/usr/bin/python3 bench/report.py $(BENCH_BUILD)/bench.json --plot $(BENCH_PLOT) \
	  --markdown $(BENCH_BUILD)/bench-table.md
