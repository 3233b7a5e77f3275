package com.lumenvale.wingDuelists;

/** A host that can't even name its activity. */
public final class WingDuelists {}
