#pragma once

/// Kinds of current zombie; they choose the skin list, the hit counter and the card.
enum class ZombieType : int { Small = 0, Big = 1, Large = 2, Boss = 3 };
