/*
 * Forwards each dictionary read to the dictionary when it is given and otherwise returns null, 0,
 * 0.0f or false without touching the key. The getters are const and keep no state, so the one
 * helper from sharedHelper can serve any number of callers.
 */
#include "engine/extension/CCJsonDictionaryHelper.h"

namespace engine2d::extension {

// The helper is a function-local static, built on the first call; every later call returns the
// address of that same object.
CCJsonDictionaryHelper* CCJsonDictionaryHelper::sharedHelper() {
    static CCJsonDictionaryHelper helper;
    return &helper;
}

std::unique_ptr<CCJsonDictionary> CCJsonDictionaryHelper::getSubDictionary(const CCJsonDictionary* root,
                                                                            const char* key) const {
    // The sub-dictionary comes back as a unique_ptr, so the caller owns and frees it.
    return root ? root->getSubDictionary(key) : nullptr;
}

int CCJsonDictionaryHelper::getIntValue(const CCJsonDictionary* root, const char* key) const {
    return root ? root->getIntValue(key, 0) : 0;
}

float CCJsonDictionaryHelper::getFloatValue(const CCJsonDictionary* root, const char* key) const {
    // The dictionary reads a double with a 0.0 default, and the result is narrowed to float here,
    // so a stored 0.1 comes back as the nearest float.
    return root ? static_cast<float>(root->getFloatValue(key, 0.0)) : 0.0f;
}

const char* CCJsonDictionaryHelper::getStringValue(const CCJsonDictionary* root, const char* key) const {
    // The pointer is returned exactly as the dictionary hands it out; the helper makes no copy of
    // the string.
    return root ? root->getStringValue(key) : nullptr;
}

bool CCJsonDictionaryHelper::getBoolValue(const CCJsonDictionary* root, const char* key) const {
    return root ? root->getBoolValue(key, false) : false;
}

int CCJsonDictionaryHelper::getArrayItemCount(const CCJsonDictionary* root, const char* key) const {
    return root ? root->getArrayItemCount(key) : 0;
}

const char* CCJsonDictionaryHelper::getStringValueFromArray(const CCJsonDictionary* root, const char* key,
                                                            int index) const {
    return root ? root->getStringValueFromArray(key, index) : nullptr;
}

std::unique_ptr<CCJsonDictionary> CCJsonDictionaryHelper::getSubDictionaryFromArray(const CCJsonDictionary* root,
                                                                                     const char* key,
                                                                                     int index) const {
    return root ? root->getSubDictionaryFromArray(key, index) : nullptr;
}

bool CCJsonDictionaryHelper::hasKey(const CCJsonDictionary* root, const char* key) const {
    return root ? root->hasKey(key) : false;
}

}  // namespace engine2d::extension
