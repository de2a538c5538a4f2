// One token of the streaming JSON reader: its kind and, for numbers, strings and keys, its value.
#pragma once

#include "platform/base/String.h"

struct JsonToken {
    enum Kind : int {
        kBeginObject = 1,
        kKey = 2,        // a string followed by ':'; text is the key
        kEndObject = 3,
        kBeginArray = 4,
        kEndArray = 5,
        kString = 6,     // text
        kNumber = 7,     // number
        kTrue = 8,
        kFalse = 9,
        kNull = 10,
        kEnd = 11,       // end of the input
        kError = 12,
    };

    int kind = kError;
    double number = 0.0;
    CStringW text;
};
