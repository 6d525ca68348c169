#pragma once

namespace Brivel::Protocol {

// Thrown by value when a read runs past the end of a record.
class Exception {};

}  // namespace Brivel::Protocol
