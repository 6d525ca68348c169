#pragma once

#include <cstddef>
#include <cstdint>

// The harnesses, one per parser of outside data; each takes one input of any bytes.
namespace brivelfuzz {

int fuzzArchiveEntries(const std::uint8_t* data, std::size_t size);      // a ZIP file
int fuzzInflate(const std::uint8_t* data, std::size_t size);             // zlib, gzip, ".ccz"
int fuzzBase64(const std::uint8_t* data, std::size_t size);
int fuzzXmlPropertyList(const std::uint8_t* data, std::size_t size);
int fuzzBinaryPropertyList(const std::uint8_t* data, std::size_t size);
int fuzzDictionaryFile(const std::uint8_t* data, std::size_t size);      // either format
int fuzzSpriteSheet(const std::uint8_t* data, std::size_t size);         // a sheet's property list
int fuzzParticleFile(const std::uint8_t* data, std::size_t size);        // a particle property list
int fuzzBitmapFont(const std::uint8_t* data, std::size_t size);          // a ".fnt" file
int fuzzPvr(const std::uint8_t* data, std::size_t size);
int fuzzPng(const std::uint8_t* data, std::size_t size);
int fuzzJpeg(const std::uint8_t* data, std::size_t size);
int fuzzTiff(const std::uint8_t* data, std::size_t size);
int fuzzWebp(const std::uint8_t* data, std::size_t size);
int fuzzWav(const std::uint8_t* data, std::size_t size);
int fuzzUtf(const std::uint8_t* data, std::size_t size);                 // UTF-8 and UTF-16 text
int fuzzGeometryStrings(const std::uint8_t* data, std::size_t size);     // "{x,y}" and the like
int fuzzUserDefaults(const std::uint8_t* data, std::size_t size);        // userdefaults.json
int fuzzSettings(const std::uint8_t* data, std::size_t size);            // settings.json
int fuzzArmatureJson(const std::uint8_t* data, std::size_t size);        // an armature ".ExportJson"
int fuzzArmatureXml(const std::uint8_t* data, std::size_t size);         // an armature ".xml"
int fuzzUIFile(const std::uint8_t* data, std::size_t size);              // a UI file (JSON)
int fuzzPlayerProfile(const std::uint8_t* data, std::size_t size);       // the profile player.rd
int fuzzGameTables(const std::uint8_t* data, std::size_t size);          // every game data table
int fuzzSavedRound(const std::uint8_t* data, std::size_t size);          // a saved round, curlv or edlv

}  // namespace brivelfuzz
