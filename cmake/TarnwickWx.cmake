# Wraps FindwxWidgets into two interface targets, so that the core links
# wxBase only and the window alone pulls in the GUI libraries.
#   tarnwick::wxbase  - strings, conversions, wxFileName
#   tarnwick::wxcore  - everything the window needs (only if requested)

function(tarnwick_wx_target target)
  find_package(wxWidgets 3.2 REQUIRED COMPONENTS ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${target} INTERFACE ${wxWidgets_DEFINITIONS})
  # Not for the Windows resource compiler, which shares the include
  # directories and definitions but takes no compiler flags.
  target_compile_options(${target} INTERFACE "$<$<COMPILE_LANGUAGE:CXX>:${wxWidgets_CXX_FLAGS}>")
  target_link_libraries(${target} INTERFACE ${wxWidgets_LIBRARIES})
endfunction()

tarnwick_wx_target(tarnwick_wxbase base)
add_library(tarnwick::wxbase ALIAS tarnwick_wxbase)
if(TARNWICK_BUILD_APP)
  tarnwick_wx_target(tarnwick_wxcore core base)
  add_library(tarnwick::wxcore ALIAS tarnwick_wxcore)
endif()
