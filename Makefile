# The two commands of the README: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 8)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: run test build setup configure bench fuzz clean

setup:
	@bash tools/setup-deps.sh

configure: setup
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/menagerie $(ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Fuzzing: its own clang build with AddressSanitizer and UBSan, each target run for FUZZ_SECONDS
# from its committed seeds (fuzz/corpus/<target>); findings land in $(FUZZ_DIR)/findings.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# (UBSan's function check is left out: clang 14 cannot assemble it with coroutines and coverage.)
FUZZ_FLAGS = -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function -fno-sanitize-recover=undefined \
	-fno-omit-frame-pointer -gline-tables-only

fuzz:
	@bash tools/setup-deps.sh fuzz
	@cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
		-DMENAGERIE_FUZZ=ON -DMENAGERIE_BENCH=OFF "-DCMAKE_CXX_FLAGS=$(FUZZ_FLAGS)" > /dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets
	@bash fuzz/run.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR)
