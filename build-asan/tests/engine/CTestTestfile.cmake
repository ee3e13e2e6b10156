# CMake generated Testfile for 
# Source directory: /work/main/tests/engine
# Build directory: /work/main/build-asan/tests/engine
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/main/build-asan/tests/engine/engine_tests[1]_include.cmake")
