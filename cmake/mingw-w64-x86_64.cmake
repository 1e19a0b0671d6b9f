# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 toolchain
# (g++-mingw-w64-x86-64). Used by the "windows" preset.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TARNWICK_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARNWICK_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${TARNWICK_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${TARNWICK_MINGW_PREFIX}-windres)

# The target's headers and libraries: MinGW-w64's, and the wxMSW install
# prefix given in TARNWICK_WXMSW (the preset takes it from the environment).
set(CMAKE_FIND_ROOT_PATH /usr/${TARNWICK_MINGW_PREFIX} ${TARNWICK_WXMSW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
