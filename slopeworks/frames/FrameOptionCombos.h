// The combos that the slope frame option dialogs share: the line-type combos (item 0 the by-layer
// choice -1, item n + 1 the line type n) and the list of the 256 layers ("%d [ %s ]", number from 1).
#pragma once

class CComboBox;
class CLayerActivation;
class CLTypeArray;
class CLTypeCombo;
class CWnd;

constexpr int kFrameLayerCount = 256;

// Subclasses the dialog's control id when the combo has no window yet, fills it from the table and
// selects the line type's item.
void FillLineTypeCombo(CWnd* dialog, int id, CLTypeCombo& combo, CLTypeArray* table, int lineType);
// Fills the list with the layers of the table (unnamed without one) and selects the layer's index.
void FillLayerCombo(CComboBox& combo, CLayerActivation* layers, int layer);
// The chosen line type into lineType; a combo without a choice leaves it as it was.
void StoreLineTypeChoice(CComboBox& combo, int& lineType);
// The chosen layer index into layer, likewise.
void StoreLayerChoice(CComboBox& combo, int& layer);
