#pragma once

// Included before each header of the header check: every namespace the program declares,
// so that a qualified name resolves the same way whatever was included before it.
namespace Common {}
namespace EMS {}
namespace KestruneCore {}
namespace KestruneDatabase {}
namespace UserInterface {}
namespace Quorvel::EXO {}
namespace Kestrune {
namespace Common {}
namespace Core {}
namespace Database {}
namespace Engine {}
namespace UI {}
namespace Worksurface {}
} // namespace Kestrune
