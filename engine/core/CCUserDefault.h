#pragma once

#include <string>

namespace engine2d {

// What remains of the engine's user-default store: nothing creates it (the game keeps its values
// through the platform services), and only the director's purge calls the purge.
class CCUserDefault {
public:
    static void purgeSharedUserDefault();       // forgets the instance without deleting it
    static const std::string& getXMLFilePath();  // always empty

private:
    static CCUserDefault* m_spUserDefault;
    static std::string m_sFilePath;
};

}  // namespace engine2d
