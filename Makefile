# Two commands do all the set-up: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The sanitizer and fuzz builds live beside the normal one.
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# The Debian package is built in a folder of its own, from a copy of the sources.
DEB_BUILD ?= build-deb
# Seconds each fuzz target runs: FUZZ_SECONDS for `make fuzz`, TEST_FUZZ_SECONDS within `make test`.
FUZZ_SECONDS ?= 60
TEST_FUZZ_SECONDS ?= 30
# The fuzzers' random seed: none (a new one each run) for `make fuzz`, so that
# runs explore; a fixed one within `make test`, so that a test run replays the
# same inputs and fails only on a real change.
FUZZ_SEED ?=
TEST_FUZZ_SEED ?= 1

# Where `make install` puts the program, the demo game and the desktop files.
PREFIX ?= /usr/local

.PHONY: all deps configure build run install deb deb-test test unit asan fuzz bench clean

all: build

deps:
	@tools/ensure-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/game/brindlecraft

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package (debian/), built by dpkg-buildpackage in DEB_BUILD (its
# log in DEB_BUILD/build.log); the last line printed is the package's path.
deb: deps
	@tools/build-deb.sh $(DEB_BUILD) $(JOBS)

# The package built and checked: lintian, its relations, the unpacked program.
# It shares nothing with the other builds, so it may run beside them.
deb-test: deb
	@tests/install/deb_package_test.sh $(DEB_BUILD)/brindlecraft_*.deb

# Every test. Three lines of work that share nothing run side by side, so that
# the machine's cores stay busy while one of them links or waits:
#   the normal build with its unit and scenario tests;
#   the tests under AddressSanitizer and UndefinedBehaviorSanitizer (`make asan`),
#   then each fuzz target for TEST_FUZZ_SECONDS (`make fuzz`);
#   the Debian package, built and checked (`make deb-test`).
# Each line's output goes to TEST_LOGS/LINE.log and is printed whole when the line
# ends. The end-to-end tests come last, on their own, since they play the real
# program against the wall clock of an X server; the run fails when any step fails.
TEST_LOGS ?= test-logs
.PHONY: test-line-unit test-line-sanitizers test-line-deb e2e
test: deps
	@mkdir -p $(TEST_LOGS)
	@$(MAKE) --no-print-directory -k -j3 test-line-unit test-line-sanitizers test-line-deb
	@$(MAKE) --no-print-directory e2e

test-line-unit:
	@tools/run-logged.sh $(TEST_LOGS)/unit.log sh -c '$(MAKE) --no-print-directory build && \
		cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -E "^e2e\."'
test-line-sanitizers:
	@tools/run-logged.sh $(TEST_LOGS)/sanitizers.log sh -c '$(MAKE) --no-print-directory asan && \
		$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(TEST_FUZZ_SECONDS) FUZZ_SEED=$(TEST_FUZZ_SEED)'
test-line-deb:
	@tools/run-logged.sh $(TEST_LOGS)/deb.log $(MAKE) --no-print-directory deb-test

unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The end-to-end tests of the normal build alone (each in an X server of its own).
e2e: build
	cd $(BUILD) && ctest --output-on-failure -R '^e2e\.'

# The tests built with BC_SANITIZE (gcc); the end-to-end tests of the real
# binary are left to the normal build.
asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBC_SANITIZE=ON -DBC_BENCH=OFF >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -E '^e2e\.'

# The libFuzzer targets of fuzz/ (clang), each run for FUZZ_SECONDS on a
# scratch copy of its seeds (see fuzz/README.md).
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		-DBC_FUZZ=ON -DBC_TESTS=OFF -DBC_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)
	@FUZZ_SEED=$(FUZZ_SEED) fuzz/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

bench: build
	@set -e; for b in $(BUILD)/bench/*Bench; do echo "== $$b"; $$b --benchmark_min_time=0.2; done
	@echo "== tools/measure-demo-walk.sh"; BUILD=$(BUILD) tools/measure-demo-walk.sh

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
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(DEB_BUILD) $(TEST_LOGS)
