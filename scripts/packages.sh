# Package lists shared by play.sh and test.sh.
BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config lld
  libsdl2-dev libsdl2-mixer-dev libgl-dev libegl-dev libglm-dev libimgui-dev libstb-dev libepoxy-dev
  libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev
  fonts-dejavu-core fonts-comfortaa
)
RUN_PACKAGES=(libgl1-mesa-dri)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
# libFuzzer: clang and its fuzzer and sanitizer runtimes (scripts/fuzz.sh).
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
