# Clang for WebAssembly with the WASI C library and libc++, all from Debian's
# packages (scripts/web.sh installs them). CMake 3.25 knows no WASI system.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# The WASI C library lies under /usr/include/wasm32-wasi and /usr/lib/wasm32-wasi,
# libc++ with LLVM 14.
set(CMAKE_CXX_FLAGS_INIT "--sysroot=/usr -isystem /usr/lib/llvm-14/include/wasm32-wasi/c++/v1 -fno-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -mexec-model=reactor")
set(CMAKE_AR llvm-ar-14)
set(CMAKE_RANLIB llvm-ranlib-14)
