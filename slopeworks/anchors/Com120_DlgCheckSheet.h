// The anchor dialog's check sheet button: the check sheet dialog on the dialog's working grid and the
// settings, opened after the output check has passed.
#pragma once

class CAncArray;
class CAncSettei;

// Runs the modal check sheet dialog (template 202) on the grid and the settings.
void OpenAnchorCheckSheet(CAncArray* anc, CAncSettei* settei);
