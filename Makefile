# make test: install what is missing, build, run a short fuzz run (when clang is there), then every test.
# make run:  install what running needs, build the program and its viewer, start it.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20

.PHONY: all deps run-deps configure build test run bench fuzz-smoke clean

all: build

deps:
	./scripts/install-deps.sh test

run-deps:
	./scripts/install-deps.sh run

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON

# The program, its viewer and every test; benchmarks and the screenshot tool only on request.
build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The fuzz run comes first so that ctest's summary closes the output.
test: build
	$(MAKE) --no-print-directory fuzz-smoke
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

run: run-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j$(JOBS) --target vacation-planner help_viewer
	./scripts/run.sh $(BUILD)

bench: build
	cmake --build $(BUILD) -j$(JOBS) --target core_bench window_bench
	./scripts/bench.sh $(BUILD)

# A bounded run of each fuzz target under ASan and UBSan; skipped without clang.
fuzz-smoke: deps
	./scripts/fuzz-smoke.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
