# Two commands do all the set-up: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@tools/ensure-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/game/brindlecraft

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in $(BUILD)/bench/*Bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done

# A long random-input soak of the demo game under the sanitizers (the build
# folder of the sanitizer tests): SOAK_EVENTS events from SOAK_SEED.
SOAK_BUILD ?= build-asan
SOAK_EVENTS ?= 1000000
SOAK_SEED ?= 1
.PHONY: soak
soak: deps
	@cmake -S . -B $(SOAK_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBC_SANITIZE=ON -DBC_BENCH=OFF >/dev/null
	@cmake --build $(SOAK_BUILD) --target brindlecraft -j $(JOBS)
	tests/soak/monkey_soak_test.sh $(SOAK_BUILD)/game/brindlecraft $(SOAK_BUILD)/game $(SOAK_EVENTS) $(SOAK_SEED)

clean:
	rm -rf $(BUILD)
