#pragma once

#include "engine/base/CCObject.h"

namespace engine2d {

// What a script engine would offer the engine. None exists in this system: the manager's engine
// stays null, so every script branch of the engine does nothing.
class CCScriptEngineProtocol {
public:
    virtual ~CCScriptEngineProtocol() = default;
    virtual void removeScriptHandler(int handler) = 0;
};

class CCScriptEngineManager {
public:
    static CCScriptEngineManager* sharedManager();

    CCScriptEngineProtocol* getScriptEngine() const { return m_pScriptEngine; }

private:
    CCScriptEngineManager() = default;

    CCScriptEngineProtocol* m_pScriptEngine = nullptr;  // nothing sets it
};

// A script function registered with the engine, named by the script engine's handler id.
class CCScriptHandlerEntry : public CCObject {
public:
    ~CCScriptHandlerEntry() override;  // hands the handler back to the script engine, if any

    int getHandler() const { return m_nHandler; }
    int getEntryId() const { return m_nEntryId; }  // process-wide serial, first entry gets 1

protected:
    explicit CCScriptHandlerEntry(int handler);

private:
    int m_nHandler;
    int m_nEntryId;
};

class CCTouchScriptHandlerEntry : public CCScriptHandlerEntry {
public:
    static CCTouchScriptHandlerEntry* create(int handler, bool isMultiTouches, int priority, bool swallowsTouches);

    bool isMultiTouches() const { return m_bIsMultiTouches; }
    int getPriority() const { return m_nPriority; }
    bool getSwallowsTouches() const { return m_bSwallowsTouches; }

private:
    CCTouchScriptHandlerEntry(int handler, bool isMultiTouches, int priority, bool swallowsTouches);

    bool m_bIsMultiTouches;
    int m_nPriority;
    bool m_bSwallowsTouches;
};

}  // namespace engine2d
