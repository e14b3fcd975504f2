#pragma once

#include "components/items/MeterTextureProvider.h"
#include "tests/support/ui/TextureWindow.h"

// The window in which the components' meter tests draw, the one that holds their textures.
using ComponentsTextureWindow = TextureWindow<Quorvel::MeterTextureProvider>;
