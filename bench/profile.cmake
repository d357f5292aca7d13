# Saving the settings into a large profile file, with new keys beside keys already there.
add_executable(bench_profile_save ${CMAKE_CURRENT_LIST_DIR}/profile_save.cpp)
target_link_libraries(bench_profile_save PRIVATE zeb_platform Qt6::Core)
