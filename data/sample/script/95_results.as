// The result screens: the sort level's congratulation and fail screens and
// the sale's statistics, each a card of counting rows hosted by its layout's
// first object, with the parts a row plays when it arrives; the ticking
// animation of a counting row; the coin a good sale throws into the purse;
// and the replay question over the sale's statistics.

int RES_card, RES_coin, RES_purse, RES_backdrop;
int RES_TI_label, RES_TI_value, RES_TI_title, RES_TI_message;
int RES_TI_win, RES_TI_fail, RES_TI_items, RES_TI_money, RES_TI_time;
int RES_TI_sale, RES_TI_sale_time, RES_TI_sale_sold, RES_TI_sale_price;
int RES_TI_sale_possible, RES_TI_sale_total, RES_TI_sale_lost, RES_TI_question;

void Declare_results(CResourceReader@ r)
{
  RES_card = SpriteInfo(r, "result_card", TEX_results, 0, 0, 256, 192);
  RES_coin = SpriteInfo(r, "result_coin", TEX_results, 0, 200, 24, 24);
  RES_purse = SpriteInfo(r, "result_purse", TEX_results, 32, 200, 48, 40);
  RES_backdrop = SpriteInfo(r, "result_backdrop", TEX_panel, 0, 0, 256, 256);

  // Labels on the left, numbers on the right, the rest centred.
  RES_TI_label = TextInfo(r, "result_label", FONT_main, 0, -1);
  RES_TI_value = TextInfo(r, "result_value", FONT_main, 2, -1);
  RES_TI_title = TextInfo(r, "result_title", FONT_bold, 1, -1);
  RES_TI_message = TextInfo(r, "result_message", FONT_main, 1, -1);
  RES_TI_win = TextInfo(r, "result_win", FONT_main, 1, TEXT_result_win_heading);
  RES_TI_fail = TextInfo(r, "result_fail", FONT_main, 1, TEXT_result_fail_heading);
  RES_TI_items = TextInfo(r, "result_items", FONT_main, 0, TEXT_result_items);
  RES_TI_money = TextInfo(r, "result_money", FONT_main, 0, TEXT_result_money);
  RES_TI_time = TextInfo(r, "result_time", FONT_main, 0, TEXT_result_time);
  RES_TI_sale = TextInfo(r, "result_sale", FONT_main, 1, TEXT_result_sale_heading);
  RES_TI_sale_time = TextInfo(r, "result_sale_time", FONT_main, 0, TEXT_result_sale_time);
  RES_TI_sale_sold = TextInfo(r, "result_sale_sold", FONT_main, 0, TEXT_result_sale_sold);
  RES_TI_sale_price = TextInfo(r, "result_sale_price", FONT_main, 0, TEXT_result_sale_price);
  RES_TI_sale_possible =
      TextInfo(r, "result_sale_possible", FONT_main, 0, TEXT_result_sale_possible);
  RES_TI_sale_total = TextInfo(r, "result_sale_total", FONT_main, 0, TEXT_result_sale_total);
  RES_TI_sale_lost = TextInfo(r, "result_sale_lost", FONT_main, 0, TEXT_result_sale_lost);
  RES_TI_question = TextInfo(r, "result_question", FONT_main, 1, TEXT_result_replay_question);
}

// The card over the whole timeline; it fades in over "_show".
void ResultCard(CResourceReader@ r, int width, int height)
{
  Picture(r, "card", RES_card, 5000, 5000, 0, 0, 10);
  r.AddZoom(width, height, 0, 0);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 0);
}

// A fixed text of the card that fades in with it.
void ResultLabel(CResourceReader@ r, const string &in name, int description, int x, int y)
{
  Text(r, name, description, x, y, 12);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 0);
}

// A row's number: it pops up and settles over the row's own part, which
// starts at `from`.
void ResultValue(CResourceReader@ r, const string &in name, int x, int y, int from)
{
  Text(r, name, RES_TI_value, x, y, 14);
  r.AddZoom(100, 100, 0, from);
  r.AddZoom(170, 170, 1, 300);
  r.AddZoom(100, 100, 0, 0);
}

// A text the screen writes twice, the second a faint shadow under the first
// in the same font.
void ResultShadowed(CResourceReader@ r, const string &in name, const string &in shadow,
                    int description, int y)
{
  Text(r, shadow, description, 2, y + 2, 11);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(90, 0, 0);
  Text(r, name, description, 0, y, 13);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 0);
}

// The card of a sort level's result: "_show", then one part for each row.
void SortResultCard(CResourceReader@ r, int heading)
{
  r.AddNamedPart("all", 0, 1300, 1);
  r.AddNamedPart("_show", 0, 300, 1);
  r.AddNamedPart("_text_item_collected", 400, 700, 1);
  r.AddNamedPart("_text_price", 700, 1000, 1);
  r.AddNamedPart("_text_time", 1000, 1300, 1);
  ResultCard(r, 200, 200);
  ResultLabel(r, "heading", heading, 0, -174);
  ResultShadowed(r, "_text_room", "_text_room2", RES_TI_title, -148);
  ResultLabel(r, "label_items", RES_TI_items, -210, -75);
  ResultLabel(r, "label_money", RES_TI_money, -210, -35);
  ResultLabel(r, "label_time", RES_TI_time, -210, 5);
  ResultValue(r, "_text_item_collected", 210, -75, 400);
  ResultValue(r, "_text_price", 210, -35, 700);
  ResultValue(r, "_text_time", 210, 5, 1000);
  ResultShadowed(r, "_text_message", "_text_message2", RES_TI_message, 65);
}

// A result screen's layout: the card's host first (the screens find the
// card there), the backdrop and the "continue" button.
void ResultLayout(CResourceReader@ r, const string &in name, const string &in card, int button)
{
  r.CreateAnimationData(name);
  ScreenParts(r);
  Host(r, "card", "game_menu", card, 0, 0, 10);
  Picture(r, "backdrop", RES_backdrop, 5000, 5000, 0, 0, 0);
  r.AddZoom(313, 235, 0, 0);
  FadeInOut(r);
  Host(r, "_item_continue", "widgets", "button", 0, button, 20);
}

void Build_results(CResourceReader@ r)
{
  r.CreateModule("game_menu");

  r.CreateAnimationData("sort_congratulation_card");
  SortResultCard(r, RES_TI_win);
  ResultLayout(r, "sort_congratulation", "sort_congratulation_card", 140);

  r.CreateAnimationData("sort_fail_card");
  SortResultCard(r, RES_TI_fail);
  ResultLayout(r, "sort_fail", "sort_fail_card", 140);

  // The sale's card: six rows, the message, and the purse the coins fall
  // into, 125 left of the card's centre and 75 below it.
  r.CreateAnimationData("sell_statistic_card");
  r.AddNamedPart("all", 0, 2200, 1);
  r.AddNamedPart("_show", 0, 300, 1);
  r.AddNamedPart("1_level_time", 400, 700, 1);
  r.AddNamedPart("2_items_sold", 700, 1000, 1);
  r.AddNamedPart("3_items_price", 1000, 1300, 1);
  r.AddNamedPart("4_possible_cash", 1300, 1600, 1);
  r.AddNamedPart("5_total_money", 1600, 1900, 1);
  r.AddNamedPart("6_shoppers_lost", 1900, 2200, 1);
  ResultCard(r, 220, 250);
  ResultLabel(r, "heading", RES_TI_sale, 0, -220);
  ResultShadowed(r, "_text_theme", "_text_themes", RES_TI_title, -185);
  ResultLabel(r, "label_time", RES_TI_sale_time, -230, -145);
  ResultLabel(r, "label_sold", RES_TI_sale_sold, -230, -113);
  ResultLabel(r, "label_price", RES_TI_sale_price, -230, -81);
  ResultLabel(r, "label_possible", RES_TI_sale_possible, -230, -49);
  ResultLabel(r, "label_total", RES_TI_sale_total, -230, -17);
  ResultLabel(r, "label_lost", RES_TI_sale_lost, -230, 15);
  ResultValue(r, "1_level_time", 230, -145, 400);
  ResultValue(r, "2_items_sold", 230, -113, 700);
  ResultValue(r, "3_items_price", 230, -81, 1000);
  ResultValue(r, "4_possible_cash", 230, -49, 1300);
  ResultValue(r, "5_total_money", 230, -17, 1600);
  ResultValue(r, "6_shoppers_lost", 230, 15, 1900);
  Picture(r, "purse", RES_purse, 5000, 2000, -125, 75, 12);
  r.AddOpaque(0, 1, 300);
  r.AddOpaque(255, 0, 0);
  ResultShadowed(r, "_text_message", "_text_messages", RES_TI_message, 130);
  ResultLayout(r, "sell_statistic", "sell_statistic_card", 205);

  // Played while a row counts, started again whenever it ends: one tick.
  r.CreateAnimationData("stat_sound");
  r.AddNamedPart("all", 0, 100, 1);
  r.CreateSoundObjectData("tick");
  r.AddSndIDResource(SND_stat_tick, 100);
  r.AddActionSound(1, 90);
  r.AddActionSound(4, 10);

  // The replay question over the sale's statistics.
  r.CreateAnimationData("_confirm_bea_card");
  ScreenParts(r);
  Picture(r, "panel", RES_card, 5000, 5000, 0, 0, 9500);
  r.AddZoom(140, 80, 0, 0);
  FadeInOut(r);
  Text(r, "question", RES_TI_question, 0, -45, 9505);
  FadeInOut(r);
  Text(r, "_item_text", RES_TI_message, 0, -15, 9505);
  Host(r, "_item_yes", "widgets", "button", -90, 35, 9510);
  Host(r, "_item_no", "widgets", "button", 90, 35, 9510);

  // A good sale's coin, spinning as it falls; the screen throws it.
  r.CreateModule("interface");
  r.CreateAnimationData("meney_fly");
  r.AddNamedPart("all", 0, 400, 1);
  r.AddNamedPart("_fly", 0, 400, 1);
  Picture(r, "coin", RES_coin, 5000, 5000, 0, 0, 0);
  r.AddZoom(100, 100, 1, 200);
  r.AddZoom(25, 100, 1, 200);
  r.AddZoom(100, 100, 0, 0);
}
