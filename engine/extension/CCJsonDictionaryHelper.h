#pragma once

#include "engine/extension/CCJsonDictionary.h"

namespace engine2d::extension {

// The dictionary getters with the dictionary as first argument, for readers that may hold a
// null one: with null every getter gives null, 0, 0.0 or false. The defaults are fixed at 0,
// 0.0 and false.
class CCJsonDictionaryHelper {
public:
    static CCJsonDictionaryHelper* sharedHelper();  // never destroyed

    std::unique_ptr<CCJsonDictionary> getSubDictionary(const CCJsonDictionary* root, const char* key) const;
    int getIntValue(const CCJsonDictionary* root, const char* key) const;
    float getFloatValue(const CCJsonDictionary* root, const char* key) const;
    const char* getStringValue(const CCJsonDictionary* root, const char* key) const;
    bool getBoolValue(const CCJsonDictionary* root, const char* key) const;
    int getArrayItemCount(const CCJsonDictionary* root, const char* key) const;
    const char* getStringValueFromArray(const CCJsonDictionary* root, const char* key, int index) const;
    std::unique_ptr<CCJsonDictionary> getSubDictionaryFromArray(const CCJsonDictionary* root, const char* key,
                                                                int index) const;
    bool hasKey(const CCJsonDictionary* root, const char* key) const;
};

}  // namespace engine2d::extension
