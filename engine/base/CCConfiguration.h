#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/CCRetained.h"

#include <string_view>

namespace engine2d {

class CCDictionary;

// The device's GL capabilities and the named configuration values read at start-up.
class CCConfiguration : public CCObject {
public:
    // What the GL driver reports. The texts belong to GL and live as long as its context.
    struct GPUInfo {
        const char* vendor = nullptr;
        const char* renderer = nullptr;
        const char* version = nullptr;
        const char* extensions = nullptr;  // space-separated names
        int maxTextureSize = 0;            // pixels
        int maxTextureUnits = 0;
        int maxSamples = 0;  // 0 without the multisample extension
    };
    using GPUQuery = GPUInfo (*)();

    static CCConfiguration* sharedConfiguration();
    static void purgeConfiguration();

    // Upper bound of the reported maximum texture size, in pixels (default 2048, a phone's);
    // takes effect at the next gatherGPUInfo.
    static void setMaxTextureSizeCap(int pixels);
    static int getMaxTextureSizeCap();
    // How gatherGPUInfo asks the driver; the platform layer installs it at start-up. Returns
    // the query installed before.
    static GPUQuery setGPUQuery(GPUQuery query);

    ~CCConfiguration() override;

    bool init();
    void gatherGPUInfo();  // needs the current GL context and the installed query
    void dumpInfo() const;

    int getMaxTextureSize() const { return m_nMaxTextureSize; }  // pixels; 0 until gathered
    int getMaxTextureUnits() const { return m_nMaxTextureUnits; }
    int getMaxSamplesAllowed() const { return m_nMaxSamplesAllowed; }
    bool supportsNPOT() const { return m_bSupportsNPOT; }
    bool supportsPVRTC() const { return m_bSupportsPVRTC; }
    bool supportsBGRA8888() const { return m_bSupportsBGRA8888; }
    bool supportsDiscardFramebuffer() const { return m_bSupportsDiscardFramebuffer; }
    bool supportsShareableVAO() const { return m_bSupportsShareableVAO; }

    // Typed lookups of the value dictionary; the default answers absent keys and other types.
    const char* getCString(std::string_view key, const char* defaultValue = nullptr) const;
    bool getBool(std::string_view key, bool defaultValue = false) const;
    double getNumber(std::string_view key, double defaultValue = 0.0) const;

private:
    CCConfiguration() = default;

    int m_nMaxTextureSize = 0;
    bool m_bSupportsPVRTC = false;
    bool m_bSupportsNPOT = false;
    bool m_bSupportsBGRA8888 = false;
    bool m_bSupportsDiscardFramebuffer = false;
    bool m_bSupportsShareableVAO = false;
    int m_nMaxSamplesAllowed = 0;
    int m_nMaxTextureUnits = 0;
    const char* m_pGlExtensions = nullptr;  // owned by GL, not copied
    CCRetained<CCDictionary> m_pValueDict;  // string keys
};

}  // namespace engine2d
