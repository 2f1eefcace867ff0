# Copies the pick lists from VAN to NAAR, each only when NAAR does not have it yet, so that a list
# the staff changed in the program folder is never overwritten by a build.
file(GLOB lijsten RELATIVE "${VAN}" "${VAN}/*.txt")
foreach(lijst IN LISTS lijsten)
  if(NOT EXISTS "${NAAR}/${lijst}")
    file(COPY "${VAN}/${lijst}" DESTINATION "${NAAR}")
  endif()
endforeach()
