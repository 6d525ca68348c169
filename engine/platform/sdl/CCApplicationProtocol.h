#pragma once

namespace engine2d {

// The language numbers of CCApplication::getCurrentLanguage.
enum ccLanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese = 1,
    kLanguageFrench = 2,
    kLanguageItalian = 3,
    kLanguageGerman = 4,
    kLanguageSpanish = 5,
    kLanguageRussian = 6,
    kLanguageKorean = 7,
    kLanguageJapanese = 8,
    kLanguageHungarian = 9,
    kLanguagePortuguese = 10,
    kLanguageArabic = 11,
};

// The platform numbers of CCApplication::getTargetPlatform.
enum TargetPlatform {
    kTargetIphone = 4,
    kTargetIpad = 5,
};

// What the platform shell asks of the application object. The game's application supplies
// the three life-cycle operations.
class CCApplicationProtocol {
public:
    virtual ~CCApplicationProtocol() = default;

    // Once, before the main loop starts; false leaves the main loop unstarted.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(double seconds) = 0;
    virtual ccLanguageType getCurrentLanguage() = 0;
    virtual TargetPlatform getTargetPlatform() = 0;
};

}  // namespace engine2d
