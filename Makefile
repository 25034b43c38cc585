# The commands a newcomer types. Each one first makes sure the Debian
# packages that it needs are there (tools/deps.sh names them target by
# target), then configures and builds incrementally over the CMake presets.

.PHONY: game play test package bench deps deps-game deps-package deps-bench clean

deps:
	@sh tools/deps.sh test
deps-game:
	@sh tools/deps.sh game
deps-package:
	@sh tools/deps.sh package
deps-bench:
	@sh tools/deps.sh bench

build/dev/CMakeCache.txt:
	cmake --preset dev

build/release/CMakeCache.txt:
	cmake --preset release

# Builds what playing needs (the game and its resources), not the tests and
# benchmarks: a player waits for less and breaks on less.
game: deps-game build/release/CMakeCache.txt
	cmake --build --preset release --parallel --target vededuda

# Plays the game in a window (release build).
play: game
	VEDEDUDA_HELP_DIR=$(CURDIR)/docs/help ./build/release/shell/vededuda

# Builds everything with the sanitizers and runs every test.
test: deps build/dev/CMakeCache.txt
	cmake --build --preset dev --parallel
	ctest --preset dev --parallel 4

# Makes the Debian package build/release/vededuda_<version>_<arch>.deb from
# the release build: the game and its files, nothing of the tests.
package: deps-package game
	cd build/release && cpack -G DEB

# Runs the benchmarks on the optimised build, with the benchmarks
# configured in it.
bench: deps-bench build/release/CMakeCache.txt
	cmake --preset release -DVEDEDUDA_TESTS=ON
	cmake --build --preset release --parallel
	sh tools/bench.sh

clean:
	rm -rf build
