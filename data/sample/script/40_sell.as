// The yard sale: the yard's own pictures (the shadow under a character, the
// plain table, the money sign of a sale), the order card with its count and
// time bar, the mood smiles, the coin that flies to the bank, the sell
// screen's layout with the panel the field reads, and the sell tutorial's
// page and drag-and-drop panel (the arrow is the common screens').

int SELL_shadow, SELL_table, SELL_card, SELL_bar, SELL_coin, SELL_bank;
int SELL_panel;
int SELL_count_1, SELL_count_2, SELL_count_3, SELL_count_4;
int SELL_smile_0, SELL_smile_1, SELL_smile_2, SELL_smile_3;
int SELL_smile_4, SELL_smile_5, SELL_smile_6, SELL_smile_7;
int SELL_TI_text, SELL_TI_title, SELL_TI_dnd, SELL_TI_card;

void Declare_sell(CResourceReader@ r)
{
  SELL_shadow = SpriteInfo(r, "sell_shadow", TEX_sell, 0, 0, 24, 8);
  SELL_table = SpriteInfo(r, "sell_table", TEX_sell, 0, 8, 64, 32);
  SELL_card = SpriteInfo(r, "sell_card", TEX_sell, 64, 0, 120, 40);
  SELL_bar = SpriteInfo(r, "sell_bar", TEX_sell, 64, 40, 100, 6);
  SELL_count_1 = SpriteInfo(r, "sell_count_1", TEX_sell, 184, 0, 16, 16);
  SELL_count_2 = SpriteInfo(r, "sell_count_2", TEX_sell, 200, 0, 16, 16);
  SELL_count_3 = SpriteInfo(r, "sell_count_3", TEX_sell, 216, 0, 16, 16);
  SELL_count_4 = SpriteInfo(r, "sell_count_4", TEX_sell, 232, 0, 16, 16);
  SELL_smile_0 = SpriteInfo(r, "sell_smile_0", TEX_sell, 0, 48, 16, 16);
  SELL_smile_1 = SpriteInfo(r, "sell_smile_1", TEX_sell, 16, 48, 16, 16);
  SELL_smile_2 = SpriteInfo(r, "sell_smile_2", TEX_sell, 32, 48, 16, 16);
  SELL_smile_3 = SpriteInfo(r, "sell_smile_3", TEX_sell, 48, 48, 16, 16);
  SELL_smile_4 = SpriteInfo(r, "sell_smile_4", TEX_sell, 64, 48, 16, 16);
  SELL_smile_5 = SpriteInfo(r, "sell_smile_5", TEX_sell, 80, 48, 16, 16);
  SELL_smile_6 = SpriteInfo(r, "sell_smile_6", TEX_sell, 96, 48, 16, 16);
  SELL_smile_7 = SpriteInfo(r, "sell_smile_7", TEX_sell, 112, 48, 16, 16);
  SELL_coin = SpriteInfo(r, "sell_coin", TEX_sell, 128, 48, 16, 16);
  SELL_bank = SpriteInfo(r, "sell_bank", TEX_sell, 0, 88, 32, 24);
  SELL_panel = SpriteInfo(r, "sell_panel", TEX_panel, 0, 0, 256, 256);

  SELL_TI_text = TextInfo(r, "sell_text", FONT_main, 1, -1);
  SELL_TI_title = TextInfo(r, "sell_title", FONT_bold, 1, -1);
  SELL_TI_dnd = TextInfo(r, "sell_dnd", FONT_main, 1, TEXT_tutorial_sell_dnd_text);
  // The order card's text, dark on the light card.
  SELL_TI_card = TextInfo(r, "sell_card_text", FONT_dark, 1, -1);
}

// A mood smile: it rises over the head and fades over its last 400 ms.
void SellSmile(CResourceReader@ r, int info)
{
  r.AddNamedPart("all", 0, 1000, 1);
  r.CreateSpriteObjectData("face");
  r.AddSpriteIDResource(info, 0);
  r.AddHotspot(5000, 5000, 0, 0);
  r.AddOffset(0, -70, 1, 1000);
  r.AddOffset(0, -90, 0, 0);
  r.AddOpaque(255, 0, 600);
  r.AddOpaque(255, 1, 400);
  r.AddOpaque(0, 0, 0);
  r.AddLayer(0, 0);
}

void Build_sell(CResourceReader@ r)
{
  r.CreateModule("yard_sale");

  // Under a character's feet.
  r.CreateAnimationData("man_shadow");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "shadow", SELL_shadow, 5000, 5000, 0, 0, 0);

  // The table that stands from the start; its legs on its point.
  r.CreateAnimationData("table_1");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "table", SELL_table, 5000, 10000, 0, 0, 0);

  // "+ $price" over a sold good, rising and fading.
  r.CreateAnimationData("money_fly");
  r.AddNamedPart("all", 0, 1000, 1);
  r.CreateTextSpriteObjectData("New object");
  r.AddTextSpriteIDResource(SELL_TI_text, 0);
  r.AddOffset(0, 0, 1, 1000);
  r.AddOffset(0, -40, 0, 0);
  r.AddOpaque(255, 0, 600);
  r.AddOpaque(255, 1, 400);
  r.AddOpaque(0, 0, 0);
  r.AddLayer(2500, 0);

  // The sell screen's layout: the panel on the right with the card column's
  // place, the sold and money counters, the bank and the buttons.
  r.CreateAnimationData("sell_screen");
  ScreenParts(r);
  Picture(r, "panel", SELL_panel, 5000, 5000, 300, 0, 3000);
  r.AddZoom(78, 234, 0, 0);
  Host(r, "_item_place", "yard_sale", "card_place", 300, -40, 3001);
  r.AddZoom(180, 360, 0, 0);
  Host(r, "_item_sold", "yard_sale", "sold_counter", 250, -270, 3002);
  Host(r, "_item_money", "yard_sale", "money_counter", 330, -270, 3002);
  Host(r, "_money_bank", "yard_sale", "bank", 330, -240, 3002);
  Host(r, "_item_menu", "widgets", "button", 300, 170, 3002);
  Host(r, "_item_hint", "widgets", "button", 300, 215, 3002);
  Host(r, "_item_pause", "widgets", "button", 300, 260, 3002);

  // Only a place: its placeholder, scaled by the layout, is the column.
  r.CreateAnimationData("card_place");
  r.AddNamedPart("all", 0, 1000, 0);

  // "sold / offered", each with a shadow one pixel down and right.
  r.CreateAnimationData("sold_counter");
  r.AddNamedPart("all", 0, 1000, 0);
  Text(r, "_text_1_s", SELL_TI_title, -19, 1, 0);
  r.AddOpaque(100, 0, 0);
  Text(r, "_text_1", SELL_TI_title, -20, 0, 1);
  Text(r, "_text_2_s", SELL_TI_title, 21, 1, 0);
  r.AddOpaque(100, 0, 0);
  Text(r, "_text_2", SELL_TI_title, 20, 0, 1);

  // "$earnings" with its shadow.
  r.CreateAnimationData("money_counter");
  r.AddNamedPart("all", 0, 1000, 0);
  Text(r, "_text2", SELL_TI_title, 1, 1, 0);
  r.AddOpaque(100, 0, 0);
  Text(r, "_text", SELL_TI_title, 0, 0, 1);

  r.CreateAnimationData("bank");
  r.AddNamedPart("all", 0, 1000, 0);
  Picture(r, "bank", SELL_bank, 5000, 5000, 0, 0, 0);

  r.CreateModule("interface");

  // An order card: "fly" slides it in, "0" to "7" are its phases, "rotate"
  // turns it to the next item (the former text fading out), "complete" and
  // "not_complete" send it off to the left or let it drop away.
  r.CreateAnimationData("card_1");
  r.AddNamedPart("all", 0, 2500, 1);
  r.AddNamedPart("fly", 0, 400, 1);
  r.AddNamedPart("0", 500, 550, 1);
  r.AddNamedPart("1", 600, 650, 1);
  r.AddNamedPart("2", 700, 750, 1);
  r.AddNamedPart("3", 800, 850, 1);
  r.AddNamedPart("4", 900, 950, 1);
  r.AddNamedPart("5", 1000, 1050, 1);
  r.AddNamedPart("6", 1100, 1150, 1);
  r.AddNamedPart("7", 1200, 1250, 1);
  r.AddNamedPart("rotate", 1400, 1700, 1);
  r.AddNamedPart("complete", 1800, 2100, 1);
  r.AddNamedPart("not_complete", 2200, 2500, 1);
  r.CreateSpriteObjectData("body");
  r.AddSpriteIDResource(SELL_card, 0);
  r.AddHotspot(5000, 5000, 0, 0);
  r.AddOffset(200, 0, 1, 400);
  r.AddOffset(0, 0, 0, 1400);
  r.AddOffset(0, 0, 1, 300);
  r.AddOffset(-160, 0, 0, 100);
  r.AddOffset(0, 0, 1, 300);
  r.AddOffset(0, 60, 0, 0);
  r.AddZoom(100, 100, 0, 1400);
  r.AddZoom(100, 100, 1, 150);
  r.AddZoom(100, 20, 1, 150);
  r.AddZoom(100, 100, 0, 0);
  r.AddOpaque(0, 1, 400);
  r.AddOpaque(255, 0, 1400);
  r.AddOpaque(255, 1, 300);
  r.AddOpaque(0, 0, 100);
  r.AddOpaque(255, 1, 300);
  r.AddOpaque(0, 0, 0);
  r.AddLayer(3010, 0);
  Text(r, "_text", SELL_TI_card, 8, -10, 3012);
  r.AddOpaque(255, 0, 1400);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 0);
  Text(r, "_text2", SELL_TI_card, 8, -10, 3012);
  r.AddOpaque(0, 0, 1400);
  r.AddOpaque(255, 1, 300);
  r.AddOpaque(0, 0, 0);
  Host(r, "_card", "interface", "card_count", -48, 0, 3011);
  Host(r, "progress", "interface", "card_progress", -50, 12, 3011);

  // The items still wanted: one to four marks, a part each.
  r.CreateAnimationData("card_count");
  r.AddNamedPart("1", 0, 50, 1);
  r.AddNamedPart("2", 100, 150, 1);
  r.AddNamedPart("3", 200, 250, 1);
  r.AddNamedPart("4", 300, 350, 1);
  r.CreateSpriteObjectData("marks");
  r.AddSpriteIDResource(SELL_count_1, 100);
  r.AddSpriteIDResource(SELL_count_2, 100);
  r.AddSpriteIDResource(SELL_count_3, 100);
  r.AddSpriteIDResource(SELL_count_4, 100);
  r.AddHotspot(5000, 5000, 0, 0);
  r.AddLayer(0, 0);

  // The share of the order time used: the bar grows over "all".
  r.CreateAnimationData("card_progress");
  r.AddNamedPart("all", 0, 1000, 1);
  r.CreateSpriteObjectData("bar");
  r.AddSpriteIDResource(SELL_bar, 0);
  r.AddHotspot(0, 5000, 0, 0);
  r.AddZoom(0, 100, 1, 1000);
  r.AddZoom(100, 100, 0, 0);
  r.AddLayer(0, 0);

  // The moods over a character's head.
  r.CreateAnimationData("smile_0");
  SellSmile(r, SELL_smile_0);
  r.CreateAnimationData("smile_1");
  SellSmile(r, SELL_smile_1);
  r.CreateAnimationData("smile_2");
  SellSmile(r, SELL_smile_2);
  r.CreateAnimationData("smile_3");
  SellSmile(r, SELL_smile_3);
  r.CreateAnimationData("smile_4");
  SellSmile(r, SELL_smile_4);
  r.CreateAnimationData("smile_5");
  SellSmile(r, SELL_smile_5);
  r.CreateAnimationData("smile_6");
  SellSmile(r, SELL_smile_6);
  r.CreateAnimationData("smile_7");
  SellSmile(r, SELL_smile_7);

  // A sale's coin, from the screen's centre to the bank on the panel.
  r.CreateAnimationData("meney_fly_yard");
  r.AddNamedPart("all", 0, 800, 1);
  r.AddNamedPart("_fly", 0, 800, 1);
  r.CreateSpriteObjectData("coin");
  r.AddSpriteIDResource(SELL_coin, 0);
  r.AddHotspot(5000, 5000, 0, 0);
  r.AddOffset(0, 0, 1, 800);
  r.AddOffset(330, -240, 0, 0);
  r.AddZoom(150, 150, 1, 800);
  r.AddZoom(70, 70, 0, 0);
  r.AddLayer(4000, 0);

  r.CreateModule("Tutorial");

  // The tutorial screen's page over the yard.
  r.CreateAnimationData("tutorial_sell");
  ScreenParts(r);
  Picture(r, "panel", SELL_panel, 5000, 5000, 0, 0, 6000);
  r.AddZoom(170, 80, 0, 0);
  FadeInOut(r);
  Text(r, "_title", SELL_TI_title, 0, -80, 6002);
  Text(r, "_text", SELL_TI_text, 0, -30, 6002);
  Text(r, "_extra", SELL_TI_text, 0, 0, 6002);
  Host(r, "_item_next", "widgets", "button", 0, 60, 6003);
  Host(r, "_item_ok", "widgets", "button", 0, 60, 6003);

  // The drag-and-drop lesson's panel in the top right corner.
  r.CreateAnimationData("tutorial_sell_dnd");
  ScreenParts(r);
  Picture(r, "panel", SELL_panel, 5000, 0, 0, 0, 5500);
  r.AddZoom(120, 40, 0, 0);
  FadeInOut(r);
  Text(r, "text", SELL_TI_dnd, 0, 40, 5501);
  FadeInOut(r);
}
