# The two commands of the README: `make run` and `make test`.
.PHONY: run test deps build-run build-test bench clean

JOBS ?= $(shell nproc)
RUN_DIR  := build/run
TEST_DIR := build/test
BENCH_DIR := build/bench
export CCACHE_DIR ?= $(HOME)/.cache/tallimar-ccache
# Paths relative to the checkout, so that every clone and work tree shares one cache; the
# precompiled Qt headers are cached too.
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_SLOPPINESS ?= pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_NOHASHDIR ?= true

deps:
	@bash scripts/install-deps.sh

build-run: deps
	@cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLIMAR_TESTS=OFF >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS)

run: build-run
	@bash scripts/run-demo.sh $(RUN_DIR)

build-test: deps
	@cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALLIMAR_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)

test: build-test
	@cd $(TEST_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DTALLIMAR_TESTS=OFF -DTALLIMAR_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf build
