// Registers every game component and asset type, so content can name them.
#pragma once

void RegisterGameTypes();
