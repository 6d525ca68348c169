/*
 * Exits with 0 only when CCString reports the 8 characters of "embedded".
 */
#include "engine/base/CCString.h"

int main() {
    engine2d::CCString text("embedded");
    return text.length() == 8 ? 0 : 1;
}
