/*
 * Defines the store's two statics, both starting empty; purging only resets the instance pointer.
 */
#include "engine/core/CCUserDefault.h"

namespace engine2d {

CCUserDefault* CCUserDefault::m_spUserDefault = nullptr;
std::string CCUserDefault::m_sFilePath;

void CCUserDefault::purgeSharedUserDefault() { m_spUserDefault = nullptr; }

const std::string& CCUserDefault::getXMLFilePath() { return m_sFilePath; }

}  // namespace engine2d
