# make test: install what is missing, check the sources' layout, build (the program and its tests,
#            and beside them, when clang is there, the fuzz targets and the unit tests under the
#            sanitizers), fuzz each target for a short time, make the package, run every test, then
#            the unit tests under the sanitizers; at the end it says how long each step took.
# make lint: clang-tidy with .clang-tidy over every source (build-lint/); any finding fails.
# make run:  install what running needs, build the program and its viewer, start it;
#            ARGS are handed to the program (make run ARGS=examples/otdel.grf).
# make package: the Debian package build/vacation-planner_<version>-1_<arch>.deb.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
LINT_BUILD ?= build-lint
JOBS ?= $(shell nproc)
# Seconds of fuzzing per target, after its corpus is replayed; targets run $(JOBS) at a time.
FUZZ_SECONDS ?= 4
TIMES = $(BUILD)/make-test-times.txt
STEP = ./scripts/timed-step.sh $(TIMES)

.PHONY: all deps run-deps package-deps configure build test-build main-build fuzz-build test run package bench \
	fuzz-smoke lint clean

all: build

deps:
	./scripts/install-deps.sh test

run-deps:
	./scripts/install-deps.sh run

package-deps:
	./scripts/install-deps.sh package

# For run and package: a build folder made by `make test` keeps its tests; a new one is made without.
CONFIGURE_RUN = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	$(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF)

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON

# The program, its viewer and every test; benchmarks and the screenshot tool only on request.
build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Each step notes its time; the first that fails ends the run with the times so far. The fuzz
# run comes before the tests so that ctest's summary (and then the times) close the output. The
# package (a few seconds once the programs are built) is made too, so its test checks what
# `make package` gives.
test:
	@rm -f $(TIMES)
	@$(STEP) install ./scripts/install-deps.sh test
	@$(STEP) format ./scripts/check-format.sh
	@$(STEP) build $(MAKE) --no-print-directory -j$(JOBS) test-build
	@$(STEP) fuzz env FUZZ_JOBS=$(JOBS) ./scripts/fuzz-smoke.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)
	@$(STEP) package sh -c 'cd $(BUILD) && cpack -G DEB'
	@$(STEP) tests sh -c 'cd $(BUILD) && ctest --output-on-failure -j$(JOBS)'
	@$(STEP) sanitizers ./scripts/sanitized-tests.sh $(FUZZ_BUILD)
	@$(STEP) --summary

# The main build and the fuzz build side by side, sharing make's job slots, so that neither
# build's slow single steps (configuring, linking the last program) leave a processor idle.
test-build: main-build fuzz-build

main-build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVP_WARNINGS_AS_ERRORS=ON
	+cmake --build $(BUILD)

fuzz-build:
	+./scripts/fuzz-smoke.sh --build-only $(FUZZ_BUILD) $(FUZZ_SECONDS)

run: run-deps
	$(CONFIGURE_RUN)
	cmake --build $(BUILD) -j$(JOBS) --target vacation-planner help_viewer
	./scripts/run.sh $(BUILD) $(ARGS)

# Only what the package holds is built; cpack runs the install rules into its own staging folder.
package: package-deps
	$(CONFIGURE_RUN)
	cmake --build $(BUILD) -j$(JOBS) --target vacation-planner help_viewer
	cd $(BUILD) && cpack -G DEB

bench: build
	cmake --build $(BUILD) -j$(JOBS) --target core_bench window_bench start_probe minimal_window text_window worst_file_steps vacation-planner help_viewer
	./scripts/bench.sh $(BUILD)
	./scripts/bench-export.sh $(BUILD)
	./scripts/bench-notices.sh $(BUILD)
	./scripts/bench-start.sh $(BUILD)
	./scripts/bench-worst.sh $(BUILD)

# A bounded run of each fuzz target under ASan and UBSan; skipped without clang.
fuzz-smoke: deps
	./scripts/fuzz-smoke.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

lint: deps
	./scripts/lint.sh $(LINT_BUILD)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(LINT_BUILD)
