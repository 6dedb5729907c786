# The Windows build: the setup program alone, cross-compiled with MinGW-w64
# against the SDL3 and libzip that the bootstrap cross-built. It compiles the
# same sources as the Linux setup program, with the platform pieces of
# setup/windows in place of the POSIX ones, and its own test program, which
# scripts/windows runs under Wine.
set(OSTREL_WIN_PREFIX ${OSTREL_DEPS}/prefix-win64)
find_package(SDL3 3.2.10 CONFIG REQUIRED PATHS ${OSTREL_WIN_PREFIX} NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(Threads REQUIRED)
set(ZLIB_USE_STATIC_LIBS ON)
find_package(ZLIB REQUIRED)
add_library(ostrel_libzip STATIC IMPORTED)
set_target_properties(ostrel_libzip PROPERTIES
  IMPORTED_LOCATION ${OSTREL_WIN_PREFIX}/lib/libzip.a
  INTERFACE_INCLUDE_DIRECTORIES ${OSTREL_WIN_PREFIX}/include
  INTERFACE_COMPILE_DEFINITIONS ZIP_STATIC
  INTERFACE_LINK_LIBRARIES "ZLIB::ZLIB;advapi32;bcrypt")
add_library(PkgConfig::LIBZIP ALIAS ostrel_libzip)

# One program file with no runtime DLLs of the compiler beside it.
add_link_options(-static-libgcc -static-libstdc++ -Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic)
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

include(cmake/imgui.cmake)
foreach(dir runtime/core/files runtime/core/file_lock runtime/host/settings runtime/tools/replay
            runtime/front/roster_format runtime/host/binding_rule runtime/host/fonts
            runtime/devices/system_area setup)
  add_subdirectory(${dir})
endforeach()
add_subdirectory(tests/setup/windows)
