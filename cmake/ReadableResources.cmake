# cmake -DFOLDER=<folder> -P ReadableResources.cmake
# Every shipped resource is read by every user of the installation, whatever umask the builder had:
# the generators and copies make their files as the umask says, and a checkout under umask 077 gave
# files only their builder could read (the agreement then told every other user it was missing).
if(NOT DEFINED FOLDER OR NOT IS_DIRECTORY "${FOLDER}")
  message(FATAL_ERROR "ReadableResources: no folder ${FOLDER}")
endif()
file(CHMOD_RECURSE "${FOLDER}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)
file(CHMOD "${FOLDER}"
  PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
