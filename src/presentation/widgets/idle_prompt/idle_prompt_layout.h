#pragma once

#include <QSize>

// How the idle prompt's card fits the window it is shown in (design pixels). A window that is
// short or narrow gets the compact form: a narrower card, smaller margins, a smaller ring.
struct IdlePromptLayout {
    bool compact = false;
    int cardWidth = 0;
    int cardMaxHeight = 0; // taller content scrolls inside the card
    int ringDiameter = 0;

    bool operator==(const IdlePromptLayout &) const = default;
};

IdlePromptLayout idlePromptLayoutFor(QSize window);
