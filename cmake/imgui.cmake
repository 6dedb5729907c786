# Dear ImGui, compiled from the source that the bootstrap unpacks.
set(OSTREL_IMGUI_DIR ${OSTREL_DEPS}/src/imgui-1.92.2b)
if(NOT EXISTS ${OSTREL_IMGUI_DIR}/imgui.cpp)
  message(FATAL_ERROR "Dear ImGui is missing: run scripts/bootstrap first.")
endif()
add_library(ostrel_imgui STATIC
  ${OSTREL_IMGUI_DIR}/imgui.cpp
  ${OSTREL_IMGUI_DIR}/imgui_draw.cpp
  ${OSTREL_IMGUI_DIR}/imgui_tables.cpp
  ${OSTREL_IMGUI_DIR}/imgui_widgets.cpp
  ${OSTREL_IMGUI_DIR}/imgui_demo.cpp
  ${OSTREL_IMGUI_DIR}/backends/imgui_impl_sdl3.cpp
  ${OSTREL_IMGUI_DIR}/backends/imgui_impl_sdlrenderer3.cpp)
target_include_directories(ostrel_imgui SYSTEM PUBLIC ${OSTREL_IMGUI_DIR} ${OSTREL_IMGUI_DIR}/backends)
target_link_libraries(ostrel_imgui PUBLIC SDL3::SDL3)
target_compile_options(ostrel_imgui PRIVATE -w)
