# The HTTP target's loopback server speaks TLS itself, through the TLS library the program's
# HTTPS client uses.
find_package(OpenSSL REQUIRED COMPONENTS SSL)
foreach(program fuzz_http_reply replay_http_reply)
  if(TARGET ${program})
    target_link_libraries(${program} PRIVATE OpenSSL::SSL)
  endif()
endforeach()
