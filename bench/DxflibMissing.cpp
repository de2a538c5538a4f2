// The dxflib yardstick where dxflib is not installed: every answer says it is missing.
#include "bench/DxflibPeer.h"

struct DxflibDrawing {};

bool DxflibAvailable() { return false; }

std::string DxflibName() { return "dxflib"; }

bool DxflibRead(const std::string&, DxflibCounts&) { return false; }

std::shared_ptr<const DxflibDrawing> DxflibCollect(const std::string&) { return nullptr; }

std::int64_t DxflibEntities(const DxflibDrawing&) { return 0; }

bool DxflibWrite(const DxflibDrawing&, const std::string&) { return false; }
