/*
 * Gives each registered script handler a process-wide entry id and, when the entry is destroyed,
 * hands its handler back to the script engine reachable through the shared manager. Touch entries
 * add multi-touch, priority and swallowing settings and are made only through create, which
 * autoreleases them.
 */
#include "engine/base/CCScriptSupport.h"

namespace engine2d {

namespace {
// Incremented before use, so ids start at 1.
int g_lastEntryId = 0;
}

CCScriptEngineManager* CCScriptEngineManager::sharedManager() {
    static CCScriptEngineManager manager;
    return &manager;
}

CCScriptHandlerEntry::CCScriptHandlerEntry(int handler) : m_nHandler(handler), m_nEntryId(++g_lastEntryId) {}

CCScriptHandlerEntry::~CCScriptHandlerEntry() {
    if (CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
        engine->removeScriptHandler(m_nHandler);
    }
}

CCTouchScriptHandlerEntry::CCTouchScriptHandlerEntry(int handler, bool isMultiTouches, int priority,
                                                     bool swallowsTouches)
    : CCScriptHandlerEntry(handler),
      m_bIsMultiTouches(isMultiTouches),
      m_nPriority(priority),
      m_bSwallowsTouches(swallowsTouches) {}

CCTouchScriptHandlerEntry* CCTouchScriptHandlerEntry::create(int handler, bool isMultiTouches, int priority,
                                                             bool swallowsTouches) {
    auto* entry = new CCTouchScriptHandlerEntry(handler, isMultiTouches, priority, swallowsTouches);
    entry->autorelease();
    return entry;
}

}  // namespace engine2d
