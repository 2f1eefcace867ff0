#pragma once

#include <QString>

// Removes every "*.tmp" file in one folder (not below it). Gives false when a file could not be
// removed or when there was nothing to remove; callers that clean several folders stop there.
bool verwijderTijdelijkeBestanden(const QString& map);
