// One side of the update comparison: the installed product (from the local version file) or the
// update server's answer.
#pragma once

#include "platform/base/String.h"

struct UpdateInfo {
    CStringW ver;        // version text "major.minor"
    CStringW msg;        // server: notice text, lines separated by line feeds
    CStringW url;        // local: address of the version query; server: page opened on acceptance
    CStringW updateType; // server: "necessary" marks a mandatory update
    CStringW softname;   // local: product name shown to the user
};
