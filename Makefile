# The commands a newcomer types. Each one first makes sure the Debian
# packages that it needs are there (tools/deps.sh names them target by
# target), then configures and builds incrementally over the CMake presets.

.PHONY: game play test package bench web web-test deps deps-game deps-package deps-bench deps-web clean

deps:
	@sh tools/deps.sh test
deps-game:
	@sh tools/deps.sh game
deps-package:
	@sh tools/deps.sh package
deps-bench:
	@sh tools/deps.sh bench
deps-web:
	@sh tools/deps.sh web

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

# The game in a browser: build/web/ is the page and all it loads, a folder
# that any web server serves (python3 -m http.server in it). It needs
# emscripten; the generators of the artwork run from the release build, and
# FreeType is built for the web from Debian's source.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web: deps-web build/release/CMakeCache.txt
	cmake --build --preset release --parallel --target vededuda_artgen vededuda_soundgen vededuda_embed headless_screen e2e_state
	sh platform/web/build_freetype.sh build/web-freetype
	$(WEB_ENV) emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release \
	  -DVEDEDUDA_HOST_TOOLS=$(CURDIR)/build/release -DVEDEDUDA_WEB_FREETYPE=$(CURDIR)/build/web-freetype \
	  -DVEDEDUDA_PAGE_DIR=$(CURDIR)/build/web
	$(WEB_ENV) cmake --build build/web-build --parallel

# Plays the page in headless Chromium, through the DevTools protocol.
web-test: web
	python3 tests/web/web_test.py build/web build/release

clean:
	rm -rf build
