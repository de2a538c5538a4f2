// The update checker's resources: its dialog templates, the about item's text, the background picture
// and the icon, added to the program's resource module.
#pragma once

// Registers them once; every window of the program calls it before it needs them.
void RegisterReviskoResources();
