# The system's own classes above the window system. The control framework, the control types
# and the loader call one another (the registry makes models, models are framework classes), so
# they form one library; the dependency on the window system still points down only.
file(GLOB bc_system_sources CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/framework/*.cpp
  ${PROJECT_SOURCE_DIR}/controls/*.cpp
  ${PROJECT_SOURCE_DIR}/shell/*.cpp
  ${PROJECT_SOURCE_DIR}/resources/*.cpp
  ${PROJECT_SOURCE_DIR}/definitions/CDefinitionLoader*.cpp
  ${PROJECT_SOURCE_DIR}/definitions/Definition*.cpp)
add_library(bc_system STATIC ${bc_system_sources})
bc_project_target(bc_system)
target_link_libraries(bc_system PUBLIC bc_xml bc_platform)
# A large file's controls are read on a few threads beside the one that loads it.
find_package(Threads REQUIRED)
target_link_libraries(bc_system PUBLIC Threads::Threads)
