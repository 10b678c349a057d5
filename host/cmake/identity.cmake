# The application's identity, in one place: the executable, the desktop
# entry and the package metadata are all made from these. The version is the
# project's own (the top-level project() call).
set(MQ_PRODUCT "Motoquill")
set(MQ_VERSION "${PROJECT_VERSION}")
set(MQ_VERSION_MAJOR "${PROJECT_VERSION_MAJOR}")
set(MQ_VERSION_MINOR "${PROJECT_VERSION_MINOR}")
set(MQ_VERSION_PATCH "${PROJECT_VERSION_PATCH}")
set(MQ_APP_ID "com.larkfieldlabs.motoquill")
set(MQ_AUTHOR "Larkfield Labs")
set(MQ_DESCRIPTION "Motoquill - offline code generator for the SimpleFOC library")
set(MQ_EXECUTABLE "motoquill")
