# make test: install what is missing, build, run a short fuzz run (when clang is there), make the
#            package, then every test.
# make run:  install what running needs, build the program and its viewer, start it;
#            ARGS are handed to the program (make run ARGS=examples/otdel.grf).
# make package: the Debian package build/vacation-planner_<version>-1_<arch>.deb.
BUILD ?= build
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20

.PHONY: all deps run-deps package-deps configure build test run package bench fuzz-smoke clean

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

# The fuzz run comes first so that ctest's summary closes the output. The package (a few
# seconds once the programs are built) is made too, so its test checks what `make package` gives.
test: build
	$(MAKE) --no-print-directory fuzz-smoke
	cd $(BUILD) && cpack -G DEB
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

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
	cmake --build $(BUILD) -j$(JOBS) --target core_bench window_bench worst_file_steps vacation-planner help_viewer
	./scripts/bench.sh $(BUILD)
	./scripts/bench-export.sh $(BUILD)
	./scripts/bench-worst.sh $(BUILD)

# A bounded run of each fuzz target under ASan and UBSan; skipped without clang.
fuzz-smoke: deps
	./scripts/fuzz-smoke.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
