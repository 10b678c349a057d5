# The application's identity, in one place: the executable, the desktop
# entry and the package metadata are all made from these.
set(MQ_PRODUCT "Motoquill")
set(MQ_VERSION "2.0.0")
set(MQ_APP_ID "com.larkfieldlabs.motoquill")
set(MQ_AUTHOR "Larkfield Labs")
set(MQ_DESCRIPTION "Motoquill - offline code generator for the SimpleFOC library")
set(MQ_EXECUTABLE "motoquill")
