// Defines sxfFileKind for a program linked without OrstenState.cpp, which defines it too.
int sxfFileKind = 0;
